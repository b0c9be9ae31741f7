# Sourced by the end-to-end scripts that run the program: data_copy WORK
# DEMO_DIR makes WORK/data a data tree of the test's own and prints its demo
# folder. The folder holds links to the two files the demo reads there (not
# to whatever else a user's run left in the build's one, such as demo.log,
# which a test writing through the link would change); Models and Textures
# link to the build's, which the demo only reads. What the demo writes in
# its working folder then stays in the test's.
data_copy() {
    local work=$1 demo_dir=$2 run_dir name folder
    run_dir=$work/data/$(basename "$demo_dir")
    mkdir -p "$run_dir"
    for name in alphaTweak.shd LightMap.dds; do ln -s "$demo_dir/$name" "$run_dir/$name"; done
    for folder in "$(dirname "$demo_dir")"/*; do
        [ "$folder" = "$demo_dir" ] || ln -s "$folder" "$work/data/"
    done
    echo "$run_dir"
}
